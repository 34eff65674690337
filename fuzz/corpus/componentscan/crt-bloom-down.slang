// crt-bloom-down: bright-pass for the bloom, at 160x120. Takes the beam image
// plus its halation, keeps what rises above the threshold and weights it by
// the bloom strength. Skipped (constant black) when bloom is off.

//! input CRT_SCANLINE
//! param bloom_threshold
//! param bloom_strength

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0: previous pass (the halation glow), binding 1: the beam image.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Beam;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 bloom_strength, 1 bloom_threshold
    float strength = pc.params[0];
    float threshold = pc.params[1];

    float2 cell = 1.0 / float2(160.0, 120.0);
    float3 sum = 0.0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            sum += Beam.SampleLevel(uv + (float2(x, y) - 1.0) * cell / 3.0, 0.0).rgb;
    float3 rgb = sum / 9.0 + Source.SampleLevel(uv, 0.0).rgb;

    // Soft knee: only the part above the threshold blooms.
    float peak = max(rgb.r, max(rgb.g, rgb.b));
    float excess = max(peak - threshold, 0.0);
    rgb *= excess / max(peak, 1e-4);
    return float4(strength * rgb, 1.0);
}
