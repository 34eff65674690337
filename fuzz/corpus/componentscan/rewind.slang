// rewind: the picture of a tape being wound back. Lines wobble sideways as
// the tape tension varies and the colour lags behind the brightness.

//! param wiggle
//! param smear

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
    // slots: 0 smear, 1 wiggle (in source pixels)
    uint w, h;
    Source.GetDimensions(w, h);
    float t = float(pc.frameCount % 100000u) / 60.0;

    float row = floor(uv.y * float(h));
    float wobble = sin(row * 0.21 + t * 7.0) * 0.6 + sin(row * 0.047 - t * 2.3) * 0.4;
    float2 p = uv + float2(wobble * pc.params[1] / float(w), 0.0);

    float3 rgb = Source.Sample(p).rgb;
    float luma = dot(rgb, float3(0.299, 0.587, 0.114));

    // The chroma trails: average colour from a few pixels further left.
    float3 trail = 0.0;
    for (int k = 1; k <= 4; ++k)
        trail += Source.Sample(p - float2(float(k) * 1.5 / float(w), 0.0)).rgb;
    trail *= 0.25;
    float3 chroma = lerp(rgb - luma, trail - dot(trail, float3(0.299, 0.587, 0.114)), pc.params[0]);

    return float4(saturate(luma + chroma), 1.0);
}
