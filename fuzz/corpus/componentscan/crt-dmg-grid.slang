// crt-dmg-grid: the DMG panel at display size. Each dot is a square with a
// thin gap around it, and each dot casts a faint shadow onto the reflector
// behind the glass, a little down and to the right.

//! param dmg_grid_gap
//! param dmg_shadow_offset
//! param dmg_shadow_strength

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

float dotCoverage(float2 cell, float gap)
{
    float2 f = abs(fract(cell) - 0.5);
    float2 edge = step(f, 0.5 - 0.5 * gap);
    return edge.x * edge.y;
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 dmg_grid_gap, 1 dmg_shadow_offset, 2 dmg_shadow_strength
    uint w, h;
    Source.GetDimensions(w, h);
    float2 size = float2(float(w), float(h));
    float2 cell = uv * size;

    float3 paper = Source.Sample((floor(cell) + 0.5) / size).rgb;
    // In the gaps there is no crystal to darken: a lighter tone of the dot.
    float3 gapTone = min(paper * 1.15 + 0.04, 1.0);

    float2 shadowCell = cell - pc.params[1];
    float3 caster = Source.Sample((floor(shadowCell) + 0.5) / size).rgb;
    float shade = pc.params[2] * dotCoverage(shadowCell, pc.params[0]) * (1.0 - dot(caster, float3(0.333)));

    float3 rgb = lerp(gapTone, paper, dotCoverage(cell, pc.params[0]));
    rgb *= 1.0 - shade;
    return float4(rgb, 1.0);
}
