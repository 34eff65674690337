// crt-halation-blur-h: horizontal half of the separable halation blur on
// the 320x240 copy of the beam image.

//! param halation_sigma

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slot 0: halation_sigma, in texels of the 320x240 target
    float sigma = max(pc.params[0], 0.5);
    uint w, h;
    Source.GetDimensions(w, h);
    float dx = 1.0 / float(w);

    float3 sum = 0.0;
    float weight = 0.0;
    int radius = int(ceil(sigma * 2.5));
    for (int k = -radius; k <= radius; ++k)
    {
        float wk = exp(-0.5 * float(k * k) / (sigma * sigma));
        sum += wk * Source.SampleLevel(uv + float2(float(k) * dx, 0.0), 0.0).rgb;
        weight += wk;
    }
    return float4(sum / weight, 1.0);
}
