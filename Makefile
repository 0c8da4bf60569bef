# Fish Merge — the two commands a player or developer needs: `make play`, `make test`.
.PHONY: deps test-deps build play test bench fuzz install uninstall deb deb-deps clean web web-deps serve-web

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# CI builds the tests with the address and undefined-behaviour sanitizers.
ifeq ($(CI),true)
SANITIZE ?= 1
endif
SANITIZE ?= 0
TEST_DIR := $(if $(filter 1,$(SANITIZE)),build-asan,build-test)

# What building and playing need; the test tools come with `make test` alone.
deps:
	@bash tools/install-deps.sh play

test-deps:
	@bash tools/install-deps.sh test

define configure
	@if [ ! -f $(1)/build.ninja ]; then \
	  cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=$(2) $(3) >/dev/null; fi
endef

# The browser build in build-web/ (serve that folder; see README).
web-deps:
	@bash tools/install-deps.sh web

web: web-deps
	@JOBS=$(JOBS) bash tools/web/build.sh build-web

# Serves build-web/ on http://127.0.0.1:8000/ with its precompressed files and the right types.
serve-web:
	@python3 tools/web/serve.py build-web $(if $(PORT),--port $(PORT))

# The game alone: no tests, no benchmarks.
build: deps
	$(call configure,$(BUILD_DIR),Release,-DFM_TESTS=OFF)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/bin/fishmerge $(ARGS)

test: test-deps
	$(call configure,$(TEST_DIR),$(if $(filter 1,$(SANITIZE)),RelWithDebInfo,Release),-DFM_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF))
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@if command -v emcc >/dev/null && command -v chromium >/dev/null; then \
	  JOBS=$(JOBS) bash tools/web/build.sh build-web && bash tools/web/test-tools.sh build-web/node; fi
	@cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 600
	@if command -v clang++ >/dev/null; then $(MAKE) --no-print-directory fuzz; fi

bench: test-deps
	$(call configure,build-test,Release,)
	@cmake --build build-test -j $(JOBS)
	@for b in build-test/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done
	@bash tools/bench/app_figures.sh build-test/bin/fishmerge

# The libFuzzer targets in build-fuzz/, each then fuzzed for FUZZ_SECONDS from its corpus
# (what they find stays in build-fuzz/fuzz_found/); run one longer by hand, e.g.
# build-fuzz/bin/fuzz_save_load -max_total_time=600 fuzz/game_state/corpus/save_load.
FUZZ_SECONDS ?= 10
fuzz: test-deps
	@if [ ! -f build-fuzz/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_FUZZ=ON -DFM_BENCH=OFF >/dev/null; fi
	@cmake -S . -B build-fuzz -DFM_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@cd build-fuzz && ctest -L fuzz --output-on-failure -j $(JOBS)

# Installs the game (and the kit as the CMake package Reef) under PREFIX; DESTDIR is
# honoured. `make uninstall` removes exactly the files the last install wrote.
install: build
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cmake --install $(BUILD_DIR)

uninstall:
	@bash tools/uninstall.sh $(BUILD_DIR)

# The Debian packages (fishmerge, fishmerge-data) from debian/ in build-deb/, with only
# debian/control's build dependencies installed; lintian's report beside them if present.
deb-deps:
	@bash tools/install-deps.sh deb

deb: deb-deps
	@JOBS=$(JOBS) bash tools/build-deb.sh build-deb

clean:
	rm -rf build build-test build-asan build-fuzz build-deb build-web
