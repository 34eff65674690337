// gba-subpixel: the panel seen up close. Every game pixel is three vertical
// colour stripes with dark gaps around them; a diffuser softens the pattern.
// With the colour profile on, the stripe filters are not perfectly pure.

//! param lcd_aperture_x
//! param lcd_aperture_y
//! param lcd_diffuse
//! param LCD_COLOR_PROFILE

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
    // slots: 0 LCD_COLOR_PROFILE, 1 lcd_aperture_x, 2 lcd_aperture_y, 3 lcd_diffuse
    uint w, h;
    Source.GetDimensions(w, h);
    float2 size = float2(float(w), float(h));
    float2 cell = uv * size;
    float3 rgb = Source.Sample((floor(cell) + 0.5) / size).rgb;

    float2 f = fract(cell);
    float column = floor(f.x * 3.0);
    float sx = fract(f.x * 3.0);
    float apertureX = pc.params[1];
    float apertureY = pc.params[2];
    float inside = step(abs(sx - 0.5), 0.5 * apertureX) * step(abs(f.y - 0.5), 0.5 * apertureY);

    float3 tint = float3(float(column == 0.0), float(column == 1.0), float(column == 2.0));
    if (pc.params[0] > 0.5)
        tint = lerp(tint, float3(0.33), 0.08);

    // Three stripes each lit over part of the cell: scale back to the pixel's level.
    float3 stripes = rgb * tint * inside * (3.0 / max(apertureX * apertureY, 0.1));
    float3 lit = lerp(stripes, rgb, saturate(pc.params[3]));
    return float4(saturate(lit), 1.0);
}
