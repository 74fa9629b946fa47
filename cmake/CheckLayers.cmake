# Fails when a source file includes from a folder above its own layer:
#
#   app/  ->  view/  ->  model/
#     |                    ^
#     +--> bvh/, export/ --+
#
# model/, bvh/ and export/ form the core and include no toolkit or OpenGL
# header. Run as: cmake -DROOT=<source folder> -P CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake needs -DROOT=<source folder>")
endif()

set(may_include_model model)
set(may_include_bvh model bvh)
set(may_include_export model export)
set(may_include_view model view)
set(may_include_app model bvh export view app resources)
set(core_folders model bvh export)

set(violations "")
foreach(folder model bvh export view app)
  file(GLOB sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH name ${ROOT} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "\\.\\.")
          list(APPEND violations "${name}: ${header} (relative paths hide the layer)")
        elseif(header MATCHES "^([^/]+)/")
          list(FIND may_include_${folder} ${CMAKE_MATCH_1} allowed)
          if(allowed EQUAL -1)
            list(APPEND violations "${name}: ${header} (${folder}/ may include only from: ${may_include_${folder}})")
          endif()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<((wx|GL|gtk|X11)/[^>]*)>")
        list(FIND core_folders ${folder} core)
        if(NOT core EQUAL -1)
          list(APPEND violations "${name}: <${CMAKE_MATCH_1}> (the core includes no toolkit or OpenGL header)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}")
endif()
