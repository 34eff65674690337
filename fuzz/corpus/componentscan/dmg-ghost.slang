// dmg-ghost: the very slow response of the DMG's STN panel. Shades creep
// towards their new value over several frames; scrolling leaves a smear.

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
// binding 0: this frame, binding 1: the panel's previous state (feedback).
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D History;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 target = Source.Sample(uv).rgb;
    float3 shown = History.Sample(uv).rgb;

    // slots: 0 ghost_fall, 1 ghost_hdr_speed, 2 ghost_rise
    // "Rise" darkens here: the DMG's crystal drives pixels towards dark.
    float darkening = step(dot(target, float3(1.0)), dot(shown, float3(1.0)));
    float rate = lerp(pc.params[0], pc.params[2], darkening);
    if (pc.hdrOutputActive != 0u)
        rate *= pc.params[1];

    return float4(lerp(shown, target, saturate(rate)), 1.0);
}
