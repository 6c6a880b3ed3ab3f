# The test build's folder and configuration, sourced by scripts/test.sh and
# scripts/screenshots.sh: both use one build folder, configured alike, so that
# neither reconfigures what the other built and the compiler cache serves both.
# Sets test_build and test_build_options; needs root.
# Line tables (-g1) are all the sanitizers' reports need; full debug info would
# make the build folder several times larger. lld links the sanitized programs
# in about a quarter of the time GNU ld takes.
test_build="${VELMORA_BUILD_DIR:-$root/build}/test"
test_build_options=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_WERROR=ON
  -DVELMORA_BUILD_BENCHMARKS="${VELMORA_TEST_BENCHMARKS:-ON}" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"
  -DVELMORA_UNITY_BUILD=ON -DVELMORA_LINKER=lld)
# Let ccache reuse objects across clones and folders of the same sources.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
