#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The words of the compiled program a pass names by file name: the
// renderer's own vertex program and HDR colour boost stand-in, which are
// compiled into it, or NAME.frag.spv in spirvDir. The source language of every
// OpSource is set to Unknown, as passbake's own SPIR-V reader does: the
// validation layer of Vulkan 1.3.239 reports the Slang compiler's language 11
// as invalid, and nothing reads the operand.
bool loadProgram(const QString &spirvDir, const QString &fileName, std::vector<uint32_t> *words, QString *error);
