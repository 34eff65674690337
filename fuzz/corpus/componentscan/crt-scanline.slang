// crt-scanline: the raster at display resolution. Each line is a Gaussian
// beam that widens with brightness; red and blue guns may be misconverged.

//! param beam_min
//! param beam_max
//! param rgb_beam
//! param raster_lines
//! param raster_offset
//! param raster_interlace
//! param conv_rx
//! param conv_ry
//! param conv_bx
//! param conv_by
//! param barrel_distortion
//! param corner_radius
//! param overscan

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;
[[vk::binding(0, 0)]] Sampler2D Source;

// slots: 0 barrel_distortion, 1 beam_max, 2 beam_min, 3 conv_bx, 4 conv_by,
//        5 conv_rx, 6 conv_ry, 7 corner_radius, 8 overscan, 9 raster_interlace,
//        10 raster_lines, 11 raster_offset, 12 rgb_beam
float gun(float2 p, int ch, float lines, float srcH, float field)
{
    float y = p.y * lines - 0.5 - 0.5 * field;
    float sum = 0.0;
    for (int k = 0; k <= 1; ++k)
    {
        float line = floor(y) + float(k);
        float v = (line - pc.params[11] + 0.5) / srcH;
        if (v < 0.0 || v > 1.0)
            continue; // blanked lines above and below the active picture
        float3 c = Source.SampleLevel(float2(p.x, v), 0.0).rgb;
        float level = pc.params[12] > 0.5 ? c[ch] : dot(c, float3(0.2126, 0.7152, 0.0722));
        float sigma = lerp(pc.params[2], pc.params[1], saturate(level)) * lines / 240.0;
        float d = (y - line) / sigma;
        sum += c[ch] * exp(-0.5 * d * d) / (sigma * 2.5066283);
    }
    return sum;
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float2 c = uv * 2.0 - 1.0;
    c *= (1.0 + pc.params[0] * dot(c, c)) * (1.0 - pc.params[8]);
    float2 p = c * 0.5 + 0.5;

    // Nothing is drawn past the rounded corners of the mask.
    float2 corner = max(abs(c) - (1.0 - 2.0 * pc.params[7]), 0.0);
    if (any(abs(c) > 1.0) || length(corner) > 2.0 * pc.params[7] + 1e-5)
        return float4(0.0, 0.0, 0.0, 1.0);

    uint w, h;
    Source.GetDimensions(w, h);
    float lines = pc.params[10] > 0.0 ? pc.params[10] : float(h);
    // Alternating fields land half a line apart.
    float field = pc.params[9] > 0.5 ? float(pc.frameCount & 1u) : 0.0;

    // Convergence is measured in line pitches, on a 4:3 face.
    float2 texel = 1.0 / float2(lines * 4.0 / 3.0, lines);
    float r = gun(p + float2(pc.params[5], pc.params[6]) * texel, 0, lines, float(h), field);
    float g = gun(p, 1, lines, float(h), field);
    float b = gun(p + float2(pc.params[3], pc.params[4]) * texel, 2, lines, float(h), field);
    return float4(r, g, b, 1.0);
}
