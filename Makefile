# The commands of the README: `make run`, `make test` and `make check`.
GENERATOR := -G Ninja
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: all build build-asan build-release run test test-plain test-asan check bench fuzz install package clean

all: build

# The project's own checks turn warnings into errors and insist on GoogleTest;
# build/ and build-asan/ keep these settings once made.
test test-plain test-asan check: CMAKE_FLAGS += -DQUARVEL_WERROR=ON -DQUARVEL_TESTS=ON

build:
	@cmake -S . -B build $(GENERATOR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan:
	@cmake -S . -B build-asan $(GENERATOR) -DQUARVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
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

# The unit tests alone, in the plain build: no terminal, engine or network.
check: build
	ctest --test-dir build --output-on-failure -j $(JOBS) -L unit

bench: build
	@for s in bench/*.cpp; do b=build/bench/bench_$$(basename $$s .cpp); echo "== $$b"; "$$b" || exit 1; done

# Each target starts from its seeds; what it finds is kept in build-fuzz/corpus
# (the first directory is where libFuzzer writes), crashes in build-fuzz/.
# The paths are absolute: some targets change their working directory.
fuzz:
	@cmake -S . -B build-fuzz $(GENERATOR) -DQUARVEL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz/fuzz_*; do n=$$(basename $$f); echo "== $$f"; \
	  mkdir -p build-fuzz/corpus/$$n; \
	  "$$f" -max_total_time=$${FUZZ_SECONDS:-20} -artifact_prefix=$(CURDIR)/build-fuzz/$$n- \
	    $(CURDIR)/build-fuzz/corpus/$$n $(CURDIR)/fuzz/seeds/$$n || exit 1; done

# What is installed and packaged: a release build, without the tests.
build-release:
	@cmake -S . -B build-release $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQUARVEL_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)

install: build-release
	DESTDIR=$(DESTDIR) cmake --install build-release --prefix $(PREFIX) --strip

package: build-release
	cd build-release && cpack

clean:
	rm -rf build build-asan build-fuzz build-release
