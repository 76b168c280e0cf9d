# The frame product's panel kernels are built for AVX2/FMA and AVX-512 and
# only entered when the processor reports those features at run time.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  set_source_files_properties("${FOLDER}/FrameMatmulAvx2.cpp" PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma")
  set_source_files_properties("${FOLDER}/FrameMatmulAvx512.cpp" PROPERTIES COMPILE_OPTIONS
    "-mavx2;-mfma;-mavx512f;-mavx512bw;-mavx512vl;-mavx512vnni;$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>")
endif()
