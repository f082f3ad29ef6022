// Everything of the common unit in one include.
#pragma once

#include "common/CopyNames.h"
#include "common/DirState.h"
#include "common/FileOperations.h"
#include "common/FolderHistory.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/InputTools.h"
#include "common/InstallMerge.h"
#include "common/LocaleStore.h"
#include "common/NameCheck.h"
#include "common/PathTools.h"
#include "common/ProcessTools.h"
#include "common/ShellLinker.h"
#include "common/TextTools.h"
