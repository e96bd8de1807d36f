# The two commands of the README: `make run` and `make test`.
GENERATOR := -G Ninja
JOBS ?= $(shell nproc)

.PHONY: all build build-asan run test test-plain test-asan bench fuzz install clean

all: build

build:
	@cmake -S . -B build $(GENERATOR) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan:
	@cmake -S . -B build-asan $(GENERATOR) -DQUARVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-asan -j $(JOBS)

# Starts Quarvel in demo/, a DOOM folder with its own host configuration.
run: build
	@scripts/prepare-demo.sh
	@scripts/run-demo.sh

test: test-plain test-asan

test-plain: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-asan: build-asan
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: build
	@for s in bench/*.cpp; do b=build/bench/bench_$$(basename $$s .cpp); echo "== $$b"; "$$b" || exit 1; done

fuzz:
	@cmake -S . -B build-fuzz $(GENERATOR) -DQUARVEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz/fuzz_*; do echo "== $$f"; "$$f" -max_total_time=$${FUZZ_SECONDS:-20} || exit 1; done

install: build
	cmake --install build --prefix $${PREFIX:-/usr/local}

clean:
	rm -rf build build-asan build-fuzz
