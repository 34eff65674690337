#pragma once

#include <QSet>
#include <QString>

namespace passbake {

// The candidate nearest to word by edit distance when it is at most maxEdits
// away and no other candidate is as near; empty otherwise, or when word is
// itself a candidate.
QString closestSpelling(const QString &word, const QSet<QString> &candidates, int maxEdits);

} // namespace passbake
