#The repeater list : its record, parse, file and search.
target_sources(tamberlin_core PRIVATE ${CMAKE_CURRENT_LIST_DIR} /
               repeater_database.cpp ${CMAKE_CURRENT_LIST_DIR} /
               repeater_parse.cpp ${CMAKE_CURRENT_LIST_DIR} /
               repeater_record_set.cpp ${CMAKE_CURRENT_LIST_DIR} /
               repeater_view.cpp ${CMAKE_CURRENT_LIST_DIR} / t_repeater_database_file_entry.cpp)
