# KIRNO: top-level commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CMAKE_FLAGS ?=

export ASAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1

.PHONY: all deps build test test-normal test-asan bench play format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

$(ASAN_DIR)/CMakeCache.txt:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKIRNO_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-normal test-asan test-deb test-web

test-normal: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps $(ASAN_DIR)/CMakeCache.txt
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --stop-on-failure

bench: build
	@scripts/install-deps.sh --bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kirno_benchmarks kirno_desktop_bench
	$(BUILD_DIR)/bench/kirno_benchmarks
	bench/desktop_bench.sh $(BUILD_DIR)/bench/kirno_desktop_bench
	$(MAKE) bench-web

# Builds the game and starts it in a window; KIRNO_ARGS passes options (KIRNO_ARGS="--level 3").
play:
	@scripts/install-deps.sh
	$(MAKE) build
	$(BUILD_DIR)/desktop/kirno $(KIRNO_ARGS)

# The Debian package, built by dpkg-buildpackage from a copy of the tracked sources in
# $(DEB_DIR) and checked with lintian; test-deb installs it into a scratch root and runs it.
DEB_DIR ?= build-deb
.PHONY: deb test-deb

deb: deps
	scripts/make-deb.sh $(DEB_DIR) $(JOBS)

test-deb: deb
	scripts/test-deb.sh $(DEB_DIR)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(DEB_DIR)

# The browser build. SDL2 and SDL2_mixer are built for WebAssembly from Debian's source
# packages once into $(WEB_DIR)/deps; the game's site lands in $(WEB_DIR)/site.
WEB_DIR ?= build-web
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs
.PHONY: web web-deps serve-web test-web bench-web

web-deps:
	@scripts/install-deps.sh --web
	web/build-deps.sh $(WEB_DIR) $(JOBS)

$(WEB_DIR)/game/CMakeCache.txt: | web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR)/game -DCMAKE_BUILD_TYPE=MinSizeRel \
	    -DKIRNO_WEB_DEPS=$(abspath $(WEB_DIR))/deps/prefix \
	    -DKIRNO_WEB_RESOURCES=$(abspath $(BUILD_DIR))/resources \
	    -DKIRNO_WEB_SITE=$(abspath $(WEB_DIR))/site

web: build web-deps $(WEB_DIR)/game/CMakeCache.txt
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
	KIRNO_SITE=$(WEB_DIR)/site KIRNO_NODE_MODULES=$(abspath $(WEB_DIR))/npm/node_modules \
	    node web/tests/bench.js
