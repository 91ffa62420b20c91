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

# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/); ThreadSanitizer
# over what runs on several threads (build-tsan/): tools/build-sanitized.sh.
build-asan: setup
	@JOBS=$(JOBS) ./tools/build-sanitized.sh address

build-tsan: setup
	@JOBS=$(JOBS) ./tools/build-sanitized.sh thread

# The sanitized builds are made by run-tests.sh, beside the plain build's
# tests.
test: build
	@JOBS=$(JOBS) ./tools/run-tests.sh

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
