#pragma once

#include <QByteArray>
#include <QString>

// SPIR-V modules for the tests, assembled from text with SPIRV-Tools.
namespace testsupport {

// The module's words in this machine's byte order; empty, with a warning,
// when the assembler refuses the text.
QByteArray assembledSpirv(const QString &text);

// The names and layout of the renderer's push-constant block %Block of
// 15 floats %arr, a frame counter, a direction and the HDR flag, behind the
// variable %pc, in plain decorations.
inline constexpr char kRendererBlockDecorations[] = R"(
OpName %pc "pc"
OpMemberName %Block 0 "params"
OpMemberName %Block 1 "frameCount"
OpMemberName %Block 2 "frameDirection"
OpMemberName %Block 3 "hdrOutputActive"
OpDecorate %Block Block
OpMemberDecorate %Block 0 Offset 0
OpMemberDecorate %Block 1 Offset 60
OpMemberDecorate %Block 2 Offset 64
OpMemberDecorate %Block 3 Offset 68
OpDecorate %arr ArrayStride 4
)";

} // namespace testsupport
