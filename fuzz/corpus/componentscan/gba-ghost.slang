// gba-ghost: the slow liquid crystal. Each pixel moves towards its new level
// at a limited rate per displayed frame, faster when driven brighter than
// when relaxing, which leaves the familiar trails behind moving sprites.
// The rate is per presented frame; pc.frameCount is not needed, since the
// feedback image already holds exactly the previous frame.

//! param ghost_rise
//! param ghost_fall
//! param ghost_hdr_speed

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: this frame's colour, binding 1: what the panel showed last frame.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D History;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 target = Source.Sample(uv).rgb;
    float3 shown = History.Sample(uv).rgb;

    // slots: 0 ghost_fall, 1 ghost_hdr_speed, 2 ghost_rise
    float rise = pc.params[2];
    float fall = pc.params[0];
    // On a bright HDR display the trails are more tiring; speed them up.
    float speed = pc.hdrOutputActive != 0u ? pc.params[1] : 1.0;

    float3 rate = saturate(lerp(float3(fall), float3(rise), step(shown, target)) * speed);
    float3 rgb = lerp(shown, target, rate);
    return float4(rgb, 1.0);
}
