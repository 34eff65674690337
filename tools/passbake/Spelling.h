#pragma once

#include <QSet>
#include <QString>

namespace passbake {

// The number of single-character insertions, deletions and substitutions
// that turn one word into the other.
int editDistance(QStringView from, QStringView to);

// The candidate nearest to word by edit distance when it is at most maxEdits
// away and no other candidate is as near; empty otherwise, or when word is
// itself a candidate.
QString closestSpelling(const QString &word, const QSet<QString> &candidates, int maxEdits);

} // namespace passbake
