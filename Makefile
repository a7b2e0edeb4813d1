# Front door for building, playing and testing. The CMake trees live under build/.
#
#   make play [ARGS="--scene NAME ..."]   build the release game and run it
#   make test                             build with warnings as errors and run every test
#   make test-sanitize                    the same under AddressSanitizer and UBSan
#   make bench                            build and run the benchmarks
#   make fuzz [FUZZ_TIME=60]              build the fuzzers with clang, run each FUZZ_TIME seconds
#   make screenshots                      render the README's pictures into docs/screenshots/
#   make web | make serve-web | make test-web   the browser build (docs/web.md)
#   make format | make clean

JOBS := $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
FUZZ_TIME ?= 60

CMAKE_CONFIGURE = cmake -S . -B $(1) $(2)
CMAKE_BUILD = cmake --build $(1) -j$(JOBS)
CTEST = ctest --test-dir $(1) --output-on-failure --no-tests=error -j$(JOBS)

# A smaller quarantine than ASan's 256 MB, so the soak's memory bound measures the game: each
# level restart frees a whole scene into it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=32 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

FORMAT_DIRS = engine game app tests bench

WEB_PORT ?= 8080

.PHONY: bootstrap play test test-sanitize bench fuzz screenshots web serve-web test-web format clean

bootstrap:
	@scripts/bootstrap

# Tests are left out of the game and benchmark trees: they are not needed to play or measure.
play: bootstrap
	$(call CMAKE_CONFIGURE,build/release,-DCMAKE_BUILD_TYPE=Release -DGLADEFALL_TESTS=OFF)
	$(call CMAKE_BUILD,build/release)
	build/release/app/gladefall $(ARGS)

test: bootstrap
	$(call CMAKE_CONFIGURE,build/debug,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLADEFALL_WERROR=ON)
	$(call CMAKE_BUILD,build/debug)
	$(call CTEST,build/debug)

test-sanitize: bootstrap
	$(call CMAKE_CONFIGURE,build/sanitize,-DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGLADEFALL_SANITIZE=ON -DGLADEFALL_WERROR=ON)
	$(call CMAKE_BUILD,build/sanitize)
	$(SANITIZER_ENV) $(call CTEST,build/sanitize)

bench: bootstrap
	$(call CMAKE_CONFIGURE,build/bench,-DCMAKE_BUILD_TYPE=Release -DGLADEFALL_BENCH=ON \
	  -DGLADEFALL_TESTS=OFF)
	$(call CMAKE_BUILD,build/bench)
	@set -e; ran=0; \
	for program in build/bench/bench/bench_*; do \
	  [ -f "$$program" ] && [ -x "$$program" ] || continue; \
	  echo "== $$program"; "$$program"; ran=1; \
	done; \
	[ $$ran = 1 ] || echo "no benchmark programs in build/bench/bench"

# clang's libFuzzer with ASan and UBSan; corpora and crashes stay under build/fuzz (scripts/fuzz).
fuzz: bootstrap
	$(call CMAKE_CONFIGURE,build/fuzz,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DGLADEFALL_FUZZ=ON -DGLADEFALL_TESTS=OFF)
	$(call CMAKE_BUILD,build/fuzz)
	$(SANITIZER_ENV) scripts/fuzz build/fuzz $(FUZZ_TIME)

screenshots: bootstrap
	$(call CMAKE_CONFIGURE,build/release,-DCMAKE_BUILD_TYPE=Release -DGLADEFALL_TESTS=OFF)
	$(call CMAKE_BUILD,build/release)
	scripts/screenshots build/release/app/gladefall

# The browser build: the libraries once into build/web-sysroot, the page into build/web.
web: bootstrap
	@scripts/bootstrap --web
	JOBS=$(JOBS) scripts/web-build

serve-web: web
	node web/serve.mjs build/web $(WEB_PORT)

# The page in headless chromium (its CTest lives in the browser build's tree).
test-web: web
	ctest --test-dir build/web-tree --output-on-failure --no-tests=error

format:
	@command -v clang-format >/dev/null || \
	  { echo "make format needs clang-format (apt-get install clang-format)" >&2; exit 1; }
	find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 | \
	  xargs -0 -r clang-format -i

clean:
	rm -rf build
