// dmg-color: the original Game Boy's four shades. The game's grey levels are
// mapped onto the pea-green palette of the reflective STN panel; at zero tint
// they stay neutral grey.

//! param DMG_TINT

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

static const float3 kShades[4] = {
    float3(0.06, 0.22, 0.06), float3(0.19, 0.38, 0.19),
    float3(0.55, 0.67, 0.06), float3(0.61, 0.74, 0.06)
};

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float3 rgb = Source.Sample(uv).rgb;
    float grey = dot(rgb, float3(0.299, 0.587, 0.114));
    int level = clamp(int(grey * 3.0 + 0.5), 0, 3);

    // slot 0: DMG_TINT
    float3 neutral = float3(float(level) / 3.0);
    float3 green = kShades[level];
    return float4(lerp(neutral, green, saturate(pc.params[0])), 1.0);
}
