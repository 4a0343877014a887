# Sourced by ./run and ./test: installs the Debian packages they need when missing.

YARNSPIN_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev libcups2-dev
    qt6-speech-dev qt6-declarative-dev
    qt6-l10n-tools qt6-tools-dev
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core
)

YARNSPIN_TEST_PACKAGES=(
    xvfb xauth xdotool dbus-daemon dbus-x11
    qt6-translations-l10n
    cups cups-client cups-daemon printer-driver-cups-pdf poppler-utils
    qt6-speech-flite-plugin qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
    pulseaudio
    fonts-symbola
    desktop-file-utils appstream man-db reuse
    debhelper dpkg-dev fakeroot lintian
    clang libclang-rt-14-dev clang-format
)

yarnspin_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
