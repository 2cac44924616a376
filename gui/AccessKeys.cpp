// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <set>

namespace {

// Lowercase letters fold to uppercase, so 'f' and 'F' claim the same key. Any other character, a
// Chinese one included, gives no key.
std::optional<char16_t> keyOf(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
        return u;
    if (u >= u'a' && u <= u'z')
        return char16_t(u - u'a' + u'A');
    return std::nullopt;
}

// The index of the character after the caption's marker, if it has one.
std::optional<qsizetype> markedAt(const QString& caption)
{
    // The loop stops one short of the end, so a lone '&' as the last character is no marker.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i + 1;
        ++i; // "&&" shows one ampersand
    }
    return std::nullopt;
}

// Each list gets its own call to withAccessKeys, so keys taken in one menu leave its submenus
// free. A caption is set only where it changed.
void assignAccessKeys(const QList<QAction*>& entries)
{
    QStringList captions;
    for (const QAction* entry : entries)
        captions << entry->text();
    const QStringList marked = withAccessKeys(captions);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (marked[i] != captions[i])
            entries[i]->setText(marked[i]);
        if (QMenu* menu = entries[i]->menu())
            assignAccessKeys(menu->actions());
    }
}

} // namespace

QStringList withAccessKeys(const QStringList& captions)
{
    std::set<char16_t> taken;
    // The keys of existing markers are reserved first, over the whole list. An unmarked caption
    // never takes one of them, even when it comes before the marked caption.
    for (const QString& caption : captions) {
        if (const auto at = markedAt(caption))
            if (const auto key = keyOf(caption[*at]))
                taken.insert(*key);
    }

    QStringList marked;
    for (QString caption : captions) {
        if (!markedAt(caption)) {
            for (qsizetype i = 0; i < caption.size(); ++i) {
                if (caption[i] == u'&') {
                    ++i; // the second ampersand of "&&"
                    continue;
                }
                const auto key = keyOf(caption[i]);
                // set::insert reports whether the key was new. Example: {"File", "&Format",
                // "Find"} reserves F, then gives "F&ile" and "Fi&nd".
                if (key && taken.insert(*key).second) {
                    caption.insert(i, u'&');
                    break;
                }
            }
        }
        marked << caption;
    }
    return marked;
}

void assignAccessKeys(QMenuBar* bar)
{
    assignAccessKeys(bar->actions());
}
