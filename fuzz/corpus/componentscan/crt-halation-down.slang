// crt-halation-down: first step of the halation glow, light scattered inside
// the faceplate glass. A 320x240 box-filtered copy of the beam image is all
// the wide blur needs. Skipped (constant black) when halation is off.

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
    float2 cell = 1.0 / float2(320.0, 240.0);
    float3 sum = 0.0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            sum += Source.SampleLevel(uv + (float2(x, y) - 1.5) * cell * 0.25, 0.0).rgb;
    return float4(sum / 16.0, 1.0);
}
