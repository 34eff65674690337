// crt-horizontal: the video amplifier's bandwidth. Each working-raster texel
// is a slice of the active line time, so a bandwidth in MHz turns into a
// Gaussian smear along x measured in texels.

//! param signal_bandwidth_mhz
//! param signal_active_us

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
    // slots: 0 signal_active_us, 1 signal_bandwidth_mhz
    float activeUs = max(pc.params[0], 1.0);
    float bandwidth = pc.params[1];
    if (bandwidth <= 0.0)
        return Source.Sample(uv); // no bandwidth given: leave the line as it is

    uint w, h;
    Source.GetDimensions(w, h);
    float usPerTexel = activeUs / float(w);

    // -3 dB point of a Gaussian impulse response: sigma = 0.1325 / f.
    float sigma = max((0.1325 / bandwidth) / usPerTexel, 0.25);
    float stepTexels = sigma / 3.0;

    float3 sum = 0.0;
    float weight = 0.0;
    for (int k = -9; k <= 9; ++k)
    {
        float t = float(k) / 3.0;
        float wk = exp(-0.5 * t * t);
        sum += wk * Source.Sample(uv + float2(float(k) * stepTexels / float(w), 0.0)).rgb;
        weight += wk;
    }
    return float4(sum / weight, 1.0);
}
