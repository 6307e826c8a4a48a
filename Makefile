# KIRNO: top-level commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CMAKE_FLAGS ?=
# Clang with ASan and UBSan, the fuzz harnesses and the soak run.
CLANG_DIR ?= build-clang
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(shell nproc)
FUZZERS ?= level_loader save play picture share_link
SOAK_FRAMES ?= 1000000
SOAK_SECONDS ?= 3600

export ASAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1

.PHONY: all deps build build-game test test-normal test-asan bench play format format-check clean
.PHONY: test-clang fuzz soak deps-play deps-test deps-clang deps-deb

all: build

# Each target installs the package groups it needs (scripts/install-deps.sh says what each group
# holds and why): `make play` only what building and playing need.
deps-play:
	@scripts/install-deps.sh play
deps-test:
	@scripts/install-deps.sh play test apk
deps-clang:
	@scripts/install-deps.sh play test apk clang
deps-deb:
	@scripts/install-deps.sh play deb
# Everything any target here needs.
deps:
	@scripts/install-deps.sh play test clang apk deb web bench

# build/ holds the game and its tools, and the tests and benchmarks once a target has needed
# them: a fresh `make play` configures it without them, `make build` turns them on.
BUILD_TESTS = OFF
build: BUILD_TESTS = ON
$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRNO_WERROR=ON \
	    -DKIRNO_TESTS=$(BUILD_TESTS) $(CMAKE_FLAGS)

$(ASAN_DIR)/CMakeCache.txt:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKIRNO_SANITIZE=ON -DKIRNO_WERROR=ON \
	    $(CMAKE_FLAGS)

# Optimised a little (-O1) so that fuzzing and the soak run get through many inputs and frames.
$(CLANG_DIR)/CMakeCache.txt:
	cmake -S . -B $(CLANG_DIR) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
	    -DKIRNO_SANITIZE=ON -DKIRNO_FUZZ=ON -DKIRNO_WERROR=ON $(CMAKE_FLAGS)

# The game and its tools (and the tests when build/ has them).
build-game: deps-play $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Everything in build/, the tests and benchmarks too.
build: deps-test $(BUILD_DIR)/CMakeCache.txt
	@grep -qx 'KIRNO_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt || \
	    cmake -S . -B $(BUILD_DIR) -DKIRNO_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: format-check test-normal test-asan test-clang test-deb test-web

test-normal: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps-test $(ASAN_DIR)/CMakeCache.txt
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --stop-on-failure

test-clang fuzz soak: export ASAN_SYMBOLIZER_PATH := /usr/bin/llvm-symbolizer-14

# The whole suite under Clang's sanitizers, with each fuzz harness and the soak run for a short,
# bounded time (CTest labels "fuzz" and "soak").
test-clang: deps-clang $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS)
	ctest --test-dir $(CLANG_DIR) --output-on-failure -j $(JOBS)

# Each harness for FUZZ_SECONDS on FUZZ_JOBS processes, one after the other; the corpus grows in
# $(CLANG_DIR)/fuzz/corpus/, crashes land in $(CLANG_DIR)/fuzz/crashes/.
fuzz: deps-clang $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS) $(FUZZERS:%=--target %_fuzz)
	for f in $(FUZZERS); do \
	    fuzz/run_fuzzer.sh --fuzz $(CLANG_DIR)/fuzz/$${f}_fuzz.conf $(FUZZ_SECONDS) $(FUZZ_JOBS) \
	        || exit 1; \
	done

# Every level with random touches, SOAK_FRAMES frames in all, under the sanitizers.
soak: deps-clang $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS) --target kirno-soak
	$(CLANG_DIR)/fuzz/kirno-soak --frames $(SOAK_FRAMES) --seconds $(SOAK_SECONDS)

bench: build
	@scripts/install-deps.sh bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kirno_benchmarks kirno_desktop_bench kirno_bare_frame
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kirno_editor_bench
	@# Every part runs and prints its figures; a missed goal in any of them fails the run at the end.
	@status=0; \
	$(BUILD_DIR)/bench/kirno_benchmarks || status=1; \
	bench/desktop_bench.sh $(BUILD_DIR) || status=1; \
	$(BUILD_DIR)/bench/kirno_editor_bench || status=1; \
	$(MAKE) bench-web || status=1; \
	exit $$status

# Builds the game and starts it in a window; KIRNO_ARGS passes options (KIRNO_ARGS="--level 3").
play: build-game
	$(BUILD_DIR)/desktop/kirno $(KIRNO_ARGS)

# The Debian package, built by dpkg-buildpackage from a copy of the tracked sources in
# $(DEB_DIR) and checked with lintian; test-deb installs it into a scratch root and runs it.
DEB_DIR ?= build-deb
.PHONY: deb test-deb

deb: deps-deb
	scripts/make-deb.sh $(DEB_DIR) $(JOBS)

test-deb: deb
	scripts/test-deb.sh $(DEB_DIR)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails on any source file that `make format` would change.
format-check: deps-test
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(CLANG_DIR) $(DEB_DIR) $(WEB_DIR)

# The browser build. SDL2 and SDL2_mixer are built for WebAssembly from Debian's source
# packages once into $(WEB_DIR)/deps; the game's site lands in $(WEB_DIR)/site.
WEB_DIR ?= build-web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs
.PHONY: web web-deps serve-web test-web bench-web

web-deps:
	@scripts/install-deps.sh web
	web/build-deps.sh $(WEB_DIR) $(JOBS)

# Optimised for speed: emscripten's -Os and -Oz also keep the compiler from inlining any function
# not declared `inline`, which leaves the play field and the editor's solver several times
# slower. A folder configured with another build type is configured again.
WEB_BUILD_TYPE = Release

$(WEB_DIR)/game/CMakeCache.txt: | web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR)/game -DCMAKE_BUILD_TYPE=$(WEB_BUILD_TYPE) \
	    -DKIRNO_WEB_DEPS=$(abspath $(WEB_DIR))/deps/prefix \
	    -DKIRNO_WEB_RESOURCES=$(abspath $(BUILD_DIR))/resources \
	    -DKIRNO_WEB_SITE=$(abspath $(WEB_DIR))/site

web: build-game web-deps $(WEB_DIR)/game/CMakeCache.txt
	@grep -qx 'CMAKE_BUILD_TYPE:STRING=$(WEB_BUILD_TYPE)' $(WEB_DIR)/game/CMakeCache.txt || \
	    $(WEB_ENV) cmake -S . -B $(WEB_DIR)/game -DCMAKE_BUILD_TYPE=$(WEB_BUILD_TYPE)
	$(WEB_ENV) cmake --build $(WEB_DIR)/game -j $(JOBS)

# Serves the site on 127.0.0.1 (WEB_PORT=0 picks a free port).
serve-web: web
	node web/serve.js $(WEB_DIR)/site $(WEB_PORT)

# playwright-core, pinned by web/tests/package-lock.json, drives Debian's Chromium.
$(WEB_DIR)/npm/node_modules/.package-lock.json: web/tests/package.json web/tests/package-lock.json
	mkdir -p $(WEB_DIR)/npm
	cp web/tests/package.json web/tests/package-lock.json $(WEB_DIR)/npm/
	cd $(WEB_DIR)/npm && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund

test-web: web $(WEB_DIR)/npm/node_modules/.package-lock.json
	KIRNO_SITE=$(WEB_DIR)/site KIRNO_NODE_MODULES=$(abspath $(WEB_DIR))/npm/node_modules \
	    KIRNO_DESKTOP=$(BUILD_DIR)/desktop/kirno node --test web/tests/

bench-web: web $(WEB_DIR)/npm/node_modules/.package-lock.json
	@status=0; \
	for script in bench.js editor_bench.js; do \
	    KIRNO_SITE=$(WEB_DIR)/site KIRNO_NODE_MODULES=$(abspath $(WEB_DIR))/npm/node_modules \
	        node web/tests/$$script || status=1; \
	done; \
	exit $$status
