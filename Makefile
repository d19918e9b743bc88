# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run install package test test-shuffled test-sanitize fuzz bench format format-check lint clean rules

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/zelvars

# Installs under PREFIX (default /usr/local): the program, its data, a desktop
# entry and the "Vantrel Character" file type for *.vcr3.
PREFIX ?= /usr/local
install: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) > /dev/null
	@cmake --build $(BUILD)
	cmake --install $(BUILD)

# The Debian package from the same build `make test` uses: CPack's DEB
# generator makes $(BUILD)/package/zelvars_<version>_amd64.deb, copied here.
# Install it with: sudo apt install ./zelvars_*.deb
package: build
	cd $(BUILD) && cpack -G DEB > cpack.log || { cat cpack.log; exit 1; }
	cp $(BUILD)/package/zelvars_*_amd64.deb .
	@ls zelvars_*_amd64.deb

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

# Each test binary as one process in a random order: tests must not lean on
# what an earlier test left behind. SEED=n replays one order.
SEED ?= 0
test-shuffled: build
	cd $(BUILD) && bin/core_tests --gtest_shuffle --gtest_random_seed=$(SEED) --gtest_brief=1
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen bin/qt_tests --gtest_shuffle --gtest_random_seed=$(SEED) --gtest_brief=1

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# intercept_tls_get_addr=0: GCC 12's LeakSanitizer can crash while scanning the
# dynamic TLS that Qt's threads leave behind, after a test has passed; leak
# detection itself stays on.
test-sanitize: deps
	@cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVARS_SANITIZE=ON > /dev/null
	@cmake --build build-sanitize
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j2

# A minute of libFuzzer on the character file reader; any crash, leak or
# timeout fails. Crashing inputs go to tests/data/fuzz-crashes, which the test
# suite replays.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVARS_FUZZ=ON > /dev/null
	@cmake --build build-fuzz --target charfile_fuzzer
	@mkdir -p build-fuzz/corpus
	build-fuzz/bin/charfile_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -dict=fuzz/xml.dict -artifact_prefix=tests/data/fuzz-crashes/ \
	  build-fuzz/corpus fuzz/corpus tests/data/charfile

# Formats every tracked C++ file with .clang-format (4 spaces, 120 columns).
SOURCES = $(shell git ls-files '*.cpp' '*.hpp')
format:
	clang-format-14 -i $(SOURCES)

# Fails, naming the lines, where a tracked C++ file differs from its formatting.
format-check:
	@clang-format-14 --dry-run -Werror $(SOURCES)

# clang-tidy with the checks of .clang-tidy, over the build's compile commands.
lint: configure
	@cmake --build $(BUILD) --target zelvars_core_autogen zelvars_qt_autogen > /dev/null 2>&1 || true
	run-clang-tidy-14 -quiet -p $(BUILD) -j2 '^$(CURDIR)/(app|batch|charfile|core|dialogs|odds|print|report|rules|share|store|ui|wizard|tools)/'

# A rules database from an edited SQL source, built as the shipped one is:
#   make rules RULES=my.sql            -> my.rsd beside it
#   make rules RULES=my.sql OUT=x.rsd  -> x.rsd
# then: build/bin/zelvars-batch --rules my.rsd ...
RULES ?=
OUT ?= $(basename $(RULES)).rsd
rules: configure
	@test -n "$(RULES)" || { echo "usage: make rules RULES=my.sql [OUT=my.rsd]" >&2; exit 2; }
	@cmake --build $(BUILD) --target sql2db
	$(BUILD)/tools/sql2db $(RULES) $(OUT)

bench: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DZELVARS_BENCH=ON > /dev/null
	@cmake --build $(BUILD) --target zelvars-bench zelvars-window-bench zelvars-window-career-bench zelvars zelvars-batch zelvars-bare-window zelvars-floor
	$(BUILD)/bin/zelvars-bench
	$(BUILD)/bin/zelvars-window-bench
	$(BUILD)/bin/zelvars-window-career-bench
	bench/batch.sh $(BUILD)/bin/zelvars-batch $(BUILD)/bench-files/batch
	bench/startup.sh $(BUILD)/bin/zelvars $(BUILD)/bin/zelvars-bare-window

clean:
	rm -rf $(BUILD)
