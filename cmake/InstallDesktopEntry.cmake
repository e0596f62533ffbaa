# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the desktop entry with Exec= lines that name the installed program by its full
# path: KWin grants a restricted D-Bus interface (X-KDE-DBUS-Restricted-Interfaces) only to a
# program whose executable matches an entry's absolute Exec=. Set before this runs:
# VISTEL_DESKTOP_SOURCE, VISTEL_BINDIR and VISTEL_DATADIR (relative to the prefix, or absolute).
foreach(dir VISTEL_BINDIR VISTEL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    set(${dir}_FULL "${${dir}}")
  else()
    set(${dir}_FULL "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
file(READ "${VISTEL_DESKTOP_SOURCE}" entry)
string(REGEX REPLACE "(^|\n)Exec=vistel" "\\1Exec=${VISTEL_BINDIR_FULL}/vistel" entry "${entry}")
get_filename_component(name "${VISTEL_DESKTOP_SOURCE}" NAME)
set(target "$ENV{DESTDIR}${VISTEL_DATADIR_FULL}/applications/${name}")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
