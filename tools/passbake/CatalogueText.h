#pragma once

#include "FirstPartyPresets.h"

#include <QString>

namespace passbake {

// A text field of the compiled-in catalogue as a QString. Each field is
// converted on its first use only; every record built from the catalogue then
// shares that one copy instead of allocating its own, run after run. Returned
// by value: a copy only counts a reference, and it stays valid when later
// fields are added. The text is known by its address, so it must last and
// never change, as the catalogue's string literals do; tables a test builds
// hold literals too.
QString catalogueText(const char *text);

// "preset 'NAME' pass N ('COMPONENT')": how messages name a pass of a preset.
QString presetPassText(const FirstPartyPresetSource::PresetDecl &preset, int passIndex);

} // namespace passbake
