# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# against the arm64 packages installed beside the build host's (multiarch: the
# target's libraries and CMake packages are under /usr/lib/aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# ctest and try_run start target programs through Debian's qemu-user.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Qt's cross set-up takes its own host tools (moc, rcc) from there.
set(QT_HOST_PATH /usr CACHE PATH "The build host's Qt prefix")
