# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/zelvars

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

bench: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DZELVARS_BENCH=ON > /dev/null
	@cmake --build $(BUILD) --target zelvars-bench
	$(BUILD)/bin/zelvars-bench

clean:
	rm -rf $(BUILD)
