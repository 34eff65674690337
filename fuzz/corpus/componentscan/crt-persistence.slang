// crt-persistence: phosphor decay. Mixes this frame with what is still
// glowing from the last one, per channel, since the three phosphors fade at
// different rates. Runs twice in the chain: on the raster picture and again
// on the beam image, both times with its own history.

//! param persist_r
//! param persist_g
//! param persist_b

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: previous pass, binding 1: this pass's own output of last frame.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D History;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 now = Source.Sample(uv).rgb;
    float3 before = History.Sample(uv).rgb;

    // slots: 0 persist_b, 1 persist_g, 2 persist_r (retention per 60 Hz frame)
    float3 retain = saturate(float3(pc.params[2], pc.params[1], pc.params[0]));

    // Stepping backwards through time would drag the trail the wrong way:
    // while rewinding, show the bare frame.
    if (pc.frameDirection < 0)
        retain = 0.0;

    // A phosphor never glows dimmer than its fresh excitation.
    float3 rgb = max(now, before * retain);
    return float4(rgb, 1.0);
}
