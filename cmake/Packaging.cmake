# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers

# The Debian package (cpack -G DEB, see scripts/package.sh): quorvex_<version>_<arch>.deb with its
# library dependencies found by dpkg-shlibdeps from the installed program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
set(CPACK_PACKAGE_CONTACT "The Quorvex developers <packaging@quorvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bank statement to QIF converter")
# Lines under 80 characters, as Debian's package tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quorvex reads the statements a bank or credit-card company lets you download"
    "(CSV, TXT, XLS, XLSX or copied text) and writes them as QIF files that"
    "personal-finance programs such as GnuCash, KMyMoney, Skrooge and HomeBank"
    "import. It recognises the columns, the date order, the amounts and their signs"
    "by itself. It has a window to review the transactions before converting and a"
    "quiet command line for batches.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorvex.example/")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the platform plugins that open a window
# (xcb, wayland), Qt SQL's SQLite driver (the export history) and the translations of Qt's own
# dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
