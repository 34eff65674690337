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

} // namespace passbake
