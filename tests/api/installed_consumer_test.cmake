# Installs the library of the build tree into a temporary prefix, then builds examples/consumer against it twice,
# with find_package(rurozu) and with pkg-config, and runs both on a sample drawing.
set(work ${BUILD_DIR}/installed-consumer-test)
file(REMOVE_RECURSE ${work})
set(prefix ${work}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component library)
foreach(f include/rurozu/rurozu.h include/rurozu/document.h)
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()

# A sanitizer build's library wants the consumer built with the sanitizers too.
set(flags "")
if(SANITIZE)
    set(flags "-fsanitize=address,undefined")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${work}/cmake-build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${flags}")
run(${CMAKE_COMMAND} --build ${work}/cmake-build)
run(${work}/cmake-build/consumer ${SAMPLE} ${work}/cmake.png)

file(GLOB pc_files ${prefix}/lib*/pkgconfig/rurozu.pc ${prefix}/lib/*/pkgconfig/rurozu.pc)
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(pkg-config --cflags --libs rurozu)
separate_arguments(pc_flags UNIX_COMMAND "${last_output}")
run(pkg-config --variable=libdir rurozu)
string(STRIP "${last_output}" libdir)
run(${CXX} ${flags} ${CONSUMER_DIR}/consumer.cpp ${pc_flags} -Wl,-rpath,${libdir}
    -o ${work}/pkg-consumer)
run(${work}/pkg-consumer ${SAMPLE} ${work}/pkg.png)
if(NOT last_output MATCHES "jww, 700")
    message(FATAL_ERROR "unexpected output:\n${last_output}")
endif()
file(REMOVE_RECURSE ${work})
