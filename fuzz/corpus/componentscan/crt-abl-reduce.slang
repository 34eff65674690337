// crt-abl-reduce: folds the 64x64 tile averages into an 8x8 grid. Kept in
// 32-bit float so the sum of a mostly dark frame does not lose its tail.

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
    int2 cell = int2(floor(uv * 8.0));
    int2 base = cell * 8;

    float4 sum = 0.0;
    float peak = 0.0;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            float4 t = Source.Load(int3(base + int2(x, y), 0));
            sum += t;
            peak = max(peak, t.a);
        }
    }
    float4 mean = sum / 64.0;

    // Alpha carries a blend of mean and peak current: a small bright window
    // on a dark screen still loads the supply somewhat.
    return float4(mean.rgb, lerp(mean.a, peak, 0.25));
}
