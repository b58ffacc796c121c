# `make run` builds and starts the program; `make test` builds and runs every test.
# Both first install whatever Debian packages are missing.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 180
JOBS ?= $(shell nproc)

# The tests whose work runs on worker threads: downloads, radio transfers and
# the background database parse.
THREAD_TESTS ?= ^(CurlHttpClientTest|DatabasePanelTest|ProgramRadioFormTest)\.

SANITIZER_FILES := $(CURDIR)/tests/sanitizers
# -O1 keeps the sanitizers' runs quick and their builds shorter than -O2;
# -g1 is enough for file and line in their reports.
SANITIZER_BUILD := -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
  -DTAMBERLIN_BUILD_BENCH=OFF
# Set for the build too: the test lists are read by running the test programs.
SANITIZER_ENV := \
  ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
  LSAN_OPTIONS=suppressions=$(SANITIZER_FILES)/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(SANITIZER_FILES)/ubsan.supp \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(SANITIZER_FILES)/tsan.supp

.PHONY: all deps configure build run test test-asan test-tsan format format-check package fuzz install clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/tamberlin

# The format check, the tests, the package installed and looked at, then the
# tests again under AddressSanitizer + UndefinedBehaviorSanitizer and the
# threaded ones under ThreadSanitizer.
test: build
	@scripts/format.sh --check
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@scripts/check-package.sh $(BUILD_DIR)
	@$(MAKE) --no-print-directory test-asan test-tsan

# Every test of core and forms once more, in a build folder of its own.
test-asan: deps
	@cmake -S . -B $(ASAN_DIR) $(SANITIZER_BUILD) -DTAMBERLIN_SANITIZE=address,undefined >/dev/null
	@$(SANITIZER_ENV) cmake --build $(ASAN_DIR) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test-tsan: deps
	@cmake -S . -B $(TSAN_DIR) $(SANITIZER_BUILD) -DTAMBERLIN_SANITIZE=thread >/dev/null
	@$(SANITIZER_ENV) cmake --build $(TSAN_DIR) -j $(JOBS) --target tamberlin_tests tamberlin_ui_tests
	$(SANITIZER_ENV) ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS) -R '$(THREAD_TESTS)'

# Rewrites every C++ file as .clang-format says; format-check lists those that differ.
format: deps
	@scripts/format.sh

format-check: deps
	@scripts/format.sh --check

# The Debian package in $(BUILD_DIR); install it with `sudo dpkg -i $(BUILD_DIR)/tamberlin_*.deb`.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS.
fuzz:
	@scripts/install-deps.sh --fuzz
	@CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTAMBERLIN_FUZZ=ON -DTAMBERLIN_BUILD_UI=OFF -DTAMBERLIN_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)
