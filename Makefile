# SPDX-License-Identifier: MIT
# make run   - install what is missing, build, start the program
# make test  - install what is missing, build (plain, AddressSanitizer, ThreadSanitizer), run every test
# make build - install what is missing, build into build/ (programs in build/bin/)
# make bench - build and run the benchmarks
# make install - build, install under PREFIX (default /usr/local; DESTDIR honoured)
# make package - build, make the Debian package build/pikoran_<version>_<arch>.deb
# make web   - build the web edition into build-web/site/ and serve it at http://127.0.0.1:8080/

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local

.PHONY: setup build build-asan build-tsan test run bench install package format clean web web-site

setup:
	@./tools/setup.sh

# The programs and the tests; the benchmarks only for make bench.
build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPIKORAN_WERROR=ON -DBUILD_TESTING=ON \
	  -DPIKORAN_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS)

# AddressSanitizer and UndefinedBehaviorSanitizer, compiled by clang (the
# sanitizers' home; it compiles this build in a sixth less time than GCC).
build-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPIKORAN_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DPIKORAN_SANITIZE=address -DPIKORAN_BENCH=OFF -DBUILD_TESTING=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

# What runs on several threads, under ThreadSanitizer: the layers that draw
# pages on several threads (output/, exporter/), the window's hand-over to
# the print server, and their tests.
build-tsan: setup
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DPIKORAN_WERROR=ON \
	  -DPIKORAN_SANITIZE=thread -DPIKORAN_OUTPUT_ONLY=ON -DPIKORAN_BENCH=OFF >/dev/null
	@cmake --build build-tsan -j $(JOBS)

test: build build-asan build-tsan
	@./tools/run-tests.sh

run: build
	@./tools/run.sh

# The benchmarks join the plain build here, and leave it at the next make build.
bench: build
	@cmake -S . -B build -DPIKORAN_BENCH=ON >/dev/null
	@cmake --build build -j $(JOBS) --target sheet_bench window_bench sheet-png \
	  window-first-paint minimal-window
	@./tools/bench.sh

install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

package: build
	@cmake --build build --target package

# The web edition: its own emscripten build (build-web/), apart from build/.
web-site: setup
	@./tools/build-web.sh

web: web-site
	@node web/serve.mjs build-web/site 8080

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-tsan build-web
