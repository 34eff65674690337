// crt-halation-blur-v: vertical half of the halation blur. Also scales the
// glow by its strength, so the screen pass can simply add it.

//! param halation_sigma
//! param halation_strength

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
    // slots: 0 halation_sigma, 1 halation_strength
    float sigma = max(pc.params[0], 0.5);
    float strength = pc.params[1];
    uint w, h;
    Source.GetDimensions(w, h);
    float dy = 1.0 / float(h);

    float3 sum = 0.0;
    float weight = 0.0;
    int radius = int(ceil(sigma * 2.5));
    for (int k = -radius; k <= radius; ++k)
    {
        float wk = exp(-0.5 * float(k * k) / (sigma * sigma));
        sum += wk * Source.SampleLevel(uv + float2(0.0, float(k) * dy), 0.0).rgb;
        weight += wk;
    }
    return float4(strength * sum / weight, 1.0);
}
