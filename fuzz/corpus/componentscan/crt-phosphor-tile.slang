// crt-phosphor-tile: paints one 256x256 tile of the shadow mask, four RGB
// periods across and down. It samples nothing and is only redrawn when its
// parameters change; the screen pass repeats it (with mipmaps) over the face.

//! param mask_type
//! param mask_duty

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

float aperture(float s, float duty)
{
    // s is the position across one phosphor, 0..1; soft edges keep the
    // mipmapped tile free of ringing.
    float halfWidth = 0.5 * duty;
    return 1.0 - smoothstep(halfWidth - 0.06, halfWidth + 0.06, abs(s - 0.5));
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // slots: 0 mask_duty, 1 mask_type (0 grille, 1 dots, 2 slots)
    float duty = clamp(pc.params[0], 0.4, 1.0);
    int type = int(pc.params[1] + 0.5);

    float2 period = uv * 4.0;
    float row = floor(period.y * (type == 0 ? 1.0 : 2.0));
    // Dots and slots stagger every other row by half a triad.
    float x = period.x + (type == 0 ? 0.0 : 0.5 * fmod(row, 2.0));
    float stripe = floor(fract(x) * 3.0);
    float across = aperture(fract(fract(x) * 3.0), duty);

    float along = 1.0;
    if (type == 1)
        along = aperture(fract(period.y * 2.0), duty);           // round-ish dots
    else if (type == 2)
        along = aperture(fract(period.y * 2.0), 0.5 + 0.5 * duty); // tall slots

    float3 rgb = float3(float(stripe == 0.0), float(stripe == 1.0), float(stripe == 2.0)) * across * along;
    return float4(rgb, 1.0);
}
