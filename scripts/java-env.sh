# Sourced by the scripts that run programs: JAVA_HOME (the JDK that the build used, unless set)
# and BVX_HOME (the build's stand-in archives, unless set).
if [[ -z "${JAVA_HOME:-}" ]]; then
  JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
fi
export JAVA_HOME
export BVX_HOME=${BVX_HOME:-$PWD/build/bvx_home}
