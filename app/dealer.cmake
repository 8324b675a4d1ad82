add_executable(tarvo-machine tarvo_machine_main.cpp)
target_link_libraries(tarvo-machine PRIVATE tarvo_dealer)

add_executable(comwatch comwatch_main.cpp)
target_link_libraries(comwatch PRIVATE tarvo_dealer)
