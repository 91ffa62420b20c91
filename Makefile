# make run   - install what is missing, build, start the program
# make test  - install what is missing, build (plain and sanitized), run every test
# make build - install what is missing, build into build/ (programs in build/bin/)
# make bench - build and run the benchmarks
# make install - build, install under PREFIX (default /usr/local; DESTDIR honoured)
# make package - build, make the Debian package build/pikoran_<version>_<arch>.deb

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local

.PHONY: setup build build-asan test run bench install package format clean

setup:
	@./tools/setup.sh

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPIKORAN_WERROR=ON >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPIKORAN_WERROR=ON \
	  -DPIKORAN_SANITIZE=ON -DPIKORAN_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)

test: build build-asan
	@./tools/run-tests.sh

run: build
	@./tools/run.sh

bench: build
	@./tools/bench.sh

install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

package: build
	@cmake --build build --target package

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan
