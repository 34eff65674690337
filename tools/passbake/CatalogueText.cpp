#include "CatalogueText.h"

#include <QHash>

namespace passbake {

QString catalogueText(const char *text)
{
    // Keyed by the field's address: the catalogue's text never moves or changes.
    static QHash<const char *, QString> texts;
    auto found = texts.find(text);
    if (found == texts.end())
        found = texts.insert(text, QString::fromLatin1(text));
    return found.value();
}

QString presetPassText(const FirstPartyPresetSource::PresetDecl &preset, int passIndex)
{
    return QString::asprintf("preset '%s' pass %d ('%s')", preset.name, passIndex, preset.passes[passIndex].component);
}

} // namespace passbake
