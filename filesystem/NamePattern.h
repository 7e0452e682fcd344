#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

namespace filesystem {

// A file list pattern: "*" any run of characters, "?" exactly one, several
// patterns separated by ";", compared without regard to case. Blanks around
// each piece are ignored. "*.*", "*", an empty text and a text with no piece
// match every name. Only ever matched against bare names.
class NamePattern
{
public:
    explicit NamePattern(const QString &text = QString());
    bool matches(QStringView name) const;
    bool matchesEverything() const { return m_everything; }

private:
    std::vector<std::u32string> m_pieces; // case-folded code points
    bool m_everything = false;
};

} // namespace filesystem
