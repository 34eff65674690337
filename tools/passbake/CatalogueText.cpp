#include "CatalogueText.h"

#include <unordered_map>

namespace passbake {

QString catalogueText(const char *text)
{
    // Keyed by the field's address: the catalogue's text never moves or changes.
    // The address itself is the hash, which costs nothing to compute.
    static std::unordered_map<const char *, QString> texts;
    auto found = texts.find(text);
    if (found == texts.end())
        found = texts.emplace(text, QString::fromLatin1(text)).first;
    return found->second;
}

QString presetPassText(const FirstPartyPresetSource::PresetDecl &preset, int passIndex)
{
    return QString::asprintf("preset '%s' pass %d ('%s')", preset.name, passIndex, preset.passes[passIndex].component);
}

} // namespace passbake
