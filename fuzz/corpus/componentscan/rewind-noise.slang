// rewind-noise: tape noise over the rewinding picture. Fine grain on every
// frame plus bright tracking bands that roll through the image, against the
// direction of play.

//! param noiseAmount
//! param lineNoise
//! param tapeSpeed

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

float hash(float2 p)
{
    return fract(sin(dot(p, float2(12.9898, 78.233))) * 43758.5453);
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 lineNoise, 1 noiseAmount, 2 tapeSpeed
    float frame = float(pc.frameCount % 4096u);
    float3 rgb = Source.Sample(uv).rgb;

    float grain = hash(uv * 640.0 + frame * 1.37) - 0.5;
    rgb += grain * pc.params[1];

    // Bands roll upwards while rewinding, downwards otherwise.
    float direction = pc.frameDirection < 0 ? -1.0 : 1.0;
    float y = fract(uv.y + direction * frame * pc.params[2] * 0.013);
    float band = smoothstep(0.06, 0.0, abs(y - 0.8)) * hash(float2(floor(uv.y * 240.0), frame));
    rgb = lerp(rgb, float3(0.9), band * pc.params[0]);

    return float4(saturate(rgb), 1.0);
}
