// crt-drive: applies the beam limiter's gain to the linearized picture. The
// pass renders at the working raster's size, not at the 1x1 gain texel that
// precedes it.

//! input CRT_LINEARIZED

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
// binding 0 is the previous pass (CRT_ABL), binding 1 the linear picture.
[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Linearized;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float gain = Source.Load(int3(0, 0, 0)).r;
    float3 rgb = Linearized.Sample(uv).rgb;

    // The guns clip softly: a limited supply also compresses the highlights.
    rgb *= gain;
    rgb = rgb / (1.0 + max(rgb - 1.0, 0.0));

    return float4(rgb, 1.0);
}
