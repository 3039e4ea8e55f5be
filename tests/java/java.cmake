# The Java test host: the host classes by the bridge's class paths, recording every call, and a
# driver that plays the library through them. Built with the JDK (openjdk-17-jdk-headless).
# Release only: a library built with the sanitizers does not load into a plain JVM.
if(TK_HAVE_JNI AND NOT TK_SANITIZE)
  find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
  include(UseJava)
  set(tk_java ${CMAKE_CURRENT_LIST_DIR})
  file(GLOB_RECURSE tk_java_host_sources CONFIGURE_DEPENDS ${tk_java}/host/*.java)
  file(GLOB_RECURSE tk_java_video_sources CONFIGURE_DEPENDS ${tk_java}/video/*.java)
  file(GLOB_RECURSE tk_java_driver_sources CONFIGURE_DEPENDS ${tk_java}/driver/*.java)
  # The video classes in a jar of their own, so that a host can go without them.
  add_jar(tk_java_host SOURCES ${tk_java_host_sources})
  add_jar(tk_java_video SOURCES ${tk_java_video_sources} INCLUDE_JARS tk_java_host)
  add_jar(tk_java_driver SOURCES ${tk_java_driver_sources} INCLUDE_JARS tk_java_host tk_java_video)
  add_dependencies(tk_java_driver tarvoklinik)
  get_target_property(tk_jar_host tk_java_host JAR_FILE)
  get_target_property(tk_jar_video tk_java_video JAR_FILE)
  get_target_property(tk_jar_driver tk_java_driver JAR_FILE)

  foreach(run video no-video)
    if(run STREQUAL "video")
      set(tk_classpath "${tk_jar_host}:${tk_jar_video}:${tk_jar_driver}")
      set(tk_name host.java_host_plays_to_a_video_star)
    else()
      set(tk_classpath "${tk_jar_host}:${tk_jar_driver}")
      set(tk_name host.java_host_without_video_classes_gets_the_failed_dialog)
    endif()
    add_test(NAME ${tk_name}
             COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
                     -Dtarvo.library=$<TARGET_FILE:tarvoklinik> -cp ${tk_classpath}
                     tarvo.testhost.PlayToStar ${run} ${TK_ASSETS_DIR} ${CMAKE_CURRENT_BINARY_DIR}/java-runs/${run})
    # -Xcheck:jni reports a JNI call made with a Java exception pending, and other misuse.
    set_tests_properties(${tk_name} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" LABELS unit TIMEOUT 120
                         PASS_REGULAR_EXPRESSION "PASS ${run}"
                         FAIL_REGULAR_EXPRESSION "WARNING in native method|FATAL ERROR in native method|Exception in thread")
  endforeach()
endif()
