// crt-abl-tiles: first step of the beam-current estimate. Each texel of the
// 64x64 target averages the linear light of one tile of the working raster;
// the later steps reduce these to a single current figure.

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

static const int kTaps = 8;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float2 tile = 1.0 / 64.0;
    float2 origin = floor(uv * 64.0) * tile;

    // An 8x8 grid of taps per tile is plenty: the limiter reacts to area
    // brightness, not to single bright pixels.
    float3 sum = 0.0;
    for (int y = 0; y < kTaps; ++y)
    {
        for (int x = 0; x < kTaps; ++x)
        {
            float2 p = origin + (float2(x, y) + 0.5) * tile / float(kTaps);
            sum += Source.SampleLevel(p, 0.0).rgb;
        }
    }
    float3 mean = sum / float(kTaps * kTaps);

    // Beam current follows the summed drive of the three guns.
    float current = mean.r + mean.g + mean.b;
    return float4(mean, current);
}
