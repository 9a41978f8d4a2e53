# Compresses one file as gzip, the way man pages ship, with CMake alone.
# Usage: cmake -DINPUT=rook.1 -DOUTPUT=rook.1.gz -P gzip.cmake
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${INPUT}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
