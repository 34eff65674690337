// crt-bloom-blur-v: vertical half of the bloom blur. A fixed nine-tap
// Gaussian on the 160x120 bright-pass is wide enough on screen; the strength
// was already applied by the bright-pass.

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

static const float kWeights[5] = { 0.2270, 0.1945, 0.1216, 0.0540, 0.0162 };

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint w, h;
    Source.GetDimensions(w, h);
    float2 dir = float2(0.0, 1.0 / float(h));

    float3 sum = kWeights[0] * Source.SampleLevel(uv, 0.0).rgb;
    for (int k = 1; k < 5; ++k)
    {
        sum += kWeights[k] * Source.SampleLevel(uv + dir * float(k), 0.0).rgb;
        sum += kWeights[k] * Source.SampleLevel(uv - dir * float(k), 0.0).rgb;
    }
    return float4(sum, 1.0);
}
