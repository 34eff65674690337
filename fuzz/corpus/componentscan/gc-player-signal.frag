#version 450
// gc-player-signal: the handheld picture as the console's player add-on put
// it on a TV. The game is drawn at twice its size in the middle of a 640x480
// signal and the rest of the screen is filled with a themed frame. With the
// frame off the surround is black.
//
// Written directly in GLSL: there is no Slang source for this pass, so its
// parameters come from its own dictionary in that dictionary's id order:
//   params[0] gc_border, params[1] gc_border_b, params[2] gc_border_g,
//   params[3] gc_border_r

layout(push_constant) uniform PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
} pc;

layout(set = 0, binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 FragColor;

void main()
{
    vec2 pixel = vTexCoord * vec2(640.0, 480.0);
    vec2 gameSize = vec2(textureSize(Source, 0)) * 2.0;
    vec2 origin = floor((vec2(640.0, 480.0) - gameSize) * 0.5);
    vec2 local = (pixel - origin) / gameSize;

    if (all(greaterThanEqual(local, vec2(0.0))) && all(lessThan(local, vec2(1.0))))
    {
        FragColor = vec4(texture(Source, local).rgb, 1.0);
        return;
    }

    vec3 theme = vec3(pc.params[3], pc.params[2], pc.params[1]);
    // A soft bevel around the picture and a faint diagonal weave in the frame.
    vec2 outside = max(max(origin - pixel, pixel - (origin + gameSize)), vec2(0.0));
    float bevel = 1.0 - 0.35 * exp(-length(outside) / 6.0);
    float weave = 0.96 + 0.04 * step(0.5, fract((pixel.x + pixel.y) / 8.0));
    vec3 frame = theme * bevel * weave;

    FragColor = vec4(pc.params[0] > 0.5 ? frame : vec3(0.0), 1.0);
}
