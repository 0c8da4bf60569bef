# Fish Merge — the two commands a player or developer needs: `make play`, `make test`.
.PHONY: deps build play test bench fuzz clean

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# CI builds the tests with the address and undefined-behaviour sanitizers.
ifeq ($(CI),true)
SANITIZE ?= 1
endif
SANITIZE ?= 0
TEST_DIR := $(if $(filter 1,$(SANITIZE)),build-asan,$(BUILD_DIR))

deps:
	@bash tools/install-deps.sh

define configure
	@if [ ! -f $(1)/build.ninja ]; then \
	  cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=$(2) $(3) >/dev/null; fi
endef

build: deps
	$(call configure,$(BUILD_DIR),Release,)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/bin/fishmerge $(ARGS)

test: deps
	$(call configure,$(TEST_DIR),$(if $(filter 1,$(SANITIZE)),RelWithDebInfo,Release),-DFM_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF))
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: deps
	@if [ ! -f build-fuzz/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_FUZZ=ON -DFM_BENCH=OFF >/dev/null; fi
	@cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf build build-asan build-fuzz
