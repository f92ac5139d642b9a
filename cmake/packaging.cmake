# `cpack -G DEB` in a build folder makes an installable Debian package of what `cmake --install`
# installs. The libraries come from dpkg-shlibdeps; what the programs load without linking it —
# Qt's platform plugins and the fonts that stand in for the drawings' Windows fonts — is named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rurozu)
set(CPACK_PACKAGE_VENDOR "rurozu developers")
set(CPACK_PACKAGE_CONTACT "rurozu developers" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and converter for Jw_cad drawings")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens the four Jw_cad formats (JWW drawings, JWS figures and the DOS-era JWC drawings and JWK symbols), draws them as Jw_cad would, prints them at true scale and converts them to PDF, SVG, PNG and DXF, in a window or from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
include(CPack)
