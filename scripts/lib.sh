# Shared by scripts/run-tests and scripts/run-demo.

PACKAGES=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libcurl4-openssl-dev libzip-dev zip unzip libsodium-dev minisign libxlsxwriter-dev
  fonts-liberation
  googletest libgtest-dev libbenchmark-dev
  python3 python3-pyftpdlib python3-openssl openssl curl python3-dbf python3-openpyxl libdbd-xbase-perl poppler-utils
  xvfb xauth x11-apps imagemagick util-linux
  clang clang-tidy libfuzzer-14-dev
  libqt6svg6 help2man lintian desktop-file-utils
  qt6-translations-l10n qt6-l10n-tools
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}
