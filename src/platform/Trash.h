// Our own freedesktop.org trash: the home trash $XDG_DATA_HOME/Trash (files/
// and info/*.trashinfo), or $topdir/.Trash-$uid for an item on another file
// system. A trashed item can be restored by any desktop's trash viewer.
#pragma once

#include <QString>

namespace brelune::platform {

// Moves a file or a folder (with its content) to the trash. Returns true when
// the item left its place and its .trashinfo was written; on false the item
// is where it was. A name clash in the trash gets a numbered name. The trashed
// path is stored in *trashedPath when given.
bool moveToTrash(const QString& path, QString* trashedPath = nullptr);

// The home trash folder ($XDG_DATA_HOME/Trash/), read from the environment.
QString homeTrashFolder();

}  // namespace brelune::platform
