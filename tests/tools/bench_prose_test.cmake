# cmake -DPROSE=tools/bench/prose.awk -DWORK=EMPTY_DIR -P bench_prose_test.cmake: the sentences
# that scripts/bench --readme writes into the docs, from small CSVs whose figures are chosen so
# that each sentence's figures can be worked out by hand, one case a block.

# The bench's columns, then one line a row: a 4-sample driver with timer queries. Per model route
# the offscreen pass takes 16, 16.5 and 15.5 ms on the GPU with multisample textures, 16, 16 and
# 15.5 with renderbuffers, 12, 12.5 and 11 with MSAA off; the resolve 2 ms (1.5 to issue).
set(header "configuration,model_route,samples,frame_ms_median,frame_ms_p10,frame_ms_p90,pass_ms_median,pass_ms_p10,pass_ms_p90,gpu_frame_ms_median,gpu_frame_ms_p10,gpu_frame_ms_p90,gpu_pass_ms_median,gpu_pass_ms_p10,gpu_pass_ms_p90,fps,cost_vs_msaa_off,edge_error_levels,edge_share_off_16,image_error_levels,image_share_off_16")
set(base [=[
MSAA on (multisample textures),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.21,12.0000,0.500000,0.2500,0.007000
MSAA on (multisample textures),display list,4,30,29,31,15.5,14,16,28,27,29,16.5,15,17,33,1.26,,,,
MSAA on (multisample textures),buffer objects,4,30,29,31,14.5,14,16,28,27,29,15.5,15,17,33,1.16,,,,
MSAA on (multisample renderbuffers),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.2,12.0000,0.500000,0.2500,0.007000
MSAA on (multisample renderbuffers),display list,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.2,,,,
MSAA on (multisample renderbuffers),buffer objects,4,30,29,31,14.5,14,16,28,27,29,15.5,15,17,33,1.2,,,,
MSAA off,client arrays,1,25,24,26,11,10,12,20,19,21,12,11,13,40,1.0000,30.0000,0.750000,0.5000,0.011000
MSAA off,display list,1,25,24,26,11.5,10,12,20,19,21,12.5,11,13,40,1.0000,,,,
MSAA off,buffer objects,1,25,24,26,10,10,12,20,19,21,11,11,13,40,1.0000,,,,
MSAA on (4 samples),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.2,12.0000,0.500000,0.2500,0.007000
resolve alone (4 samples),,4,3,2,4,1.5,1,2,,,,2,1.5,2.5,,,,,,
]=])

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# prose_case(NAME PARAGRAPH ROWS EXPECTED...): the paragraph written from the header and ROWS
# must contain each EXPECTED text, line breaks taken as spaces. An EXPECTED of "FAILS: text" means
# that the tool must fail and say text.
function(prose_case name paragraph rows)
  file(WRITE "${WORK}/${name}.csv" "${header}\n${rows}")
  execute_process(COMMAND awk -f "${PROSE}" -v paragraph=${paragraph} -v processors=12
    "${WORK}/${name}.csv" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  foreach(expected IN LISTS ARGN)
    if(expected MATCHES "^FAILS: (.*)")
      string(FIND "${err}" "${CMAKE_MATCH_1}" at)
      if(status EQUAL 0 OR at EQUAL -1)
        message(SEND_ERROR "${name}: expected a failure saying \"${CMAKE_MATCH_1}\", got status ${status}, \"${err}\"")
        return()
      endif()
    else()
      string(FIND "${out}" "${expected}" at)
      if(NOT status EQUAL 0 OR at EQUAL -1)
        message(SEND_ERROR "${name}: expected \"${expected}\"\n  got (status ${status}): \"${out}\" ${err}")
        return()
      endif()
    endif()
  endforeach()
  message(STATUS "${name}: as expected")
endfunction()

prose_case(costs costs "${base}"
  "In every frame row the GPU time of the offscreen pass stays below that of its frame, and with 4-sample MSAA it is 1.3 to 1.4 times as long as without (15.5 to 16.5 ms against 11.0 to 12.5 ms); the whole frame takes 1.2 to 1.3 times as long, since the window pass and the swap cost the same in every row."
  "The resolve alone takes about 2.0 ms on the GPU (1.5 ms to issue), so about 50% of the 4.0 ms that MSAA adds to the pass with the program's route is the resolve, the rest rendering with 4 samples."
  "The model routes differ little: by at most 14% in the GPU time of the offscreen pass within a configuration."
  "This driver offers 4 samples only, so there is one sample-count row and one resolve row;")

prose_case(buys buys "${base}"
  "In this run 4-sample MSAA, in either target kind, brings the mean error over the edge pixels of the poses down from 30.0 to 12.0 levels, to 40% of it, and the share of them more than 16 levels off from 75% to 50%, for 1.3 times the offscreen pass's GPU time (16.0 against 12.0 ms with the program's own route)."
  "where one sample does as well as 4 samples, the error falls from 0.50 to 0.25 levels, to 50% of it.")

prose_case(resolve resolve "${base}"
  "With 4 samples a pixel and the resolve, the mean error along the outline falls from 30.0 to 12.0 levels, to 40% of it, and the share of outline pixels more than 16 levels off from 75% to 50%."
  "so the mean over the whole image is small either way: it falls from 0.50 to 0.25 levels."
  "Multisample textures and multisample renderbuffers give the same figures to the last digit")

prose_case(run run "${base}" "on a machine with 12 processors")

# A noisy run: MSAA off's frame with buffer objects took longer than MSAA on's.
string(REPLACE "MSAA on (multisample textures),buffer objects,4,30,29,31,14.5,14,16,28,27,29,15.5,15,17,33,1.16"
  "MSAA on (multisample textures),buffer objects,4,30,29,31,14.5,14,16,28,27,29,15.5,15,17,33,0.86" noisy "${base}")
string(REPLACE "MSAA off,display list,1,25,24,26,11.5,10,12,20,19,21,12.5"
  "MSAA off,display list,1,25,24,26,11.5,10,12,20,19,21,14.5" noisy "${noisy}")
prose_case(noisy-run costs "${noisy}"
  "the whole frame takes 0.86 to 1.3 times as long, since the window pass and the swap cost the same in every row (below 1 where the machine's load changed more between the rows than MSAA costs)."
  "The model routes differ by up to 32% in the GPU time of the offscreen pass within a configuration.")

# One frame row whose pass outlasts its frame on the GPU.
string(REPLACE "MSAA off,display list,1,25,24,26,11.5,10,12,20,19,21,12.5"
  "MSAA off,display list,1,25,24,26,11.5,10,12,12,11,13,12.5" slow "${base}")
prose_case(pass-outlasts-frame costs "${slow}"
  "In 9 of the 10 frame rows the GPU time of the offscreen pass stays below that of its frame")

# Without timer queries: the times to issue the pass, 15, 15.5 and 14.5 with textures, 15, 15 and
# 14.5 with renderbuffers against 11, 11.5 and 10.
string(REGEX REPLACE ",28,27,29,(1[0-9.]+),15,17," ",,,,,,," no_gpu "${base}")
string(REGEX REPLACE ",20,19,21,(1[0-9.]+),11,13," ",,,,,,," no_gpu "${no_gpu}")
string(REPLACE ",,,,2,1.5,2.5," ",,,,,,," no_gpu "${no_gpu}")
prose_case(no-timer-queries costs "${no_gpu}"
  "Without GPU times, the time to issue the offscreen pass stands for its cost: with 4-sample MSAA it is 1.3 to 1.4 times as long as without (14.5 to 15.5 ms against 10.0 to 11.5 ms)"
  "The resolve alone takes about 1.5 ms to issue, so about 38% of the 4.0 ms"
  "by at most 15% in the time to issue the offscreen pass")
prose_case(no-timer-queries-buys buys "${no_gpu}"
  "for 1.4 times the offscreen pass's time to issue (15.0 against 11.0 ms with the program's own route).")

# A driver with 2, 4 and 8 samples.
set(counts "${base}MSAA on (2 samples),client arrays,2,30,29,31,15,14,16,28,27,29,14,15,17,33,1.1,20.0000,0.600000,0.4000,0.009000
MSAA on (8 samples),client arrays,8,30,29,31,15,14,16,28,27,29,20,15,17,33,1.5,8.0000,0.300000,0.1500,0.004000
resolve alone (2 samples),,2,3,2,4,1.5,1,2,,,,1,1.5,2.5,,,,,,
resolve alone (8 samples),,8,3,2,4,1.5,1,2,,,,3,1.5,2.5,,,,,,
")
prose_case(sample-counts costs "${counts}"
  "This driver offers 4, 2 and 8 samples, so there is a sample-count row and a resolve row for each.")
prose_case(sample-counts-buys buys "${counts}"
  "By sample count, the edge error is 12.0 levels with 4, 20.0 levels with 2 and 8.0 levels with 8.")

# Renderbuffers that resolve to other figures than textures.
string(REPLACE "MSAA on (multisample renderbuffers),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.2,12.0000,0.500000"
  "MSAA on (multisample renderbuffers),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.2,13.0000,0.550000"
  kinds "${base}")
prose_case(kinds-differ resolve "${kinds}"
  "Multisample renderbuffers give other figures than multisample textures here: 13.0 levels along the outline, 55% of its pixels more than 16 levels off.")
prose_case(kinds-differ-buys buys "${kinds}"
  "In this run 4-sample MSAA with multisample textures brings"
  "With multisample renderbuffers the edge error is 13.0 levels and 55% of the edge pixels are more than 16 levels off.")

# What the tool cannot write from.
string(REGEX REPLACE "MSAA off,client arrays[^\n]*\n" "" no_off "${base}")
prose_case(no-msaa-off-row resolve "${no_off}" "FAILS: lacks the quality of the MSAA on and MSAA off rows")
prose_case(no-msaa-off-row-costs costs "${no_off}" "FAILS: lacks the MSAA on and MSAA off rows")
prose_case(unknown-paragraph summary "${base}" "FAILS: no paragraph called \"summary\"")

# The shading and kernel rows, with the four columns after the box reference's: the blit's ring
# 1.2 levels and edge 1.5 px; at every sample a ring of 0.3 and a pass of 24 ms, 1.5 times the
# blit's 16; a tent 9 levels off its own reference, 11 off the box one, its edge 1.75 px wide.
set(header "${header},kernel_edge_error_levels,kernel_image_error_levels,ring_error_levels,edge_width_px")
set(choices [=[
MSAA on (multisample textures),client arrays,4,30,29,31,15,14,16,28,27,29,16,15,17,33,1.21,12.0000,0.500000,0.2500,0.007000,12.0000,0.2500,1.2000,1.5000
MSAA off,client arrays,1,25,24,26,11,10,12,20,19,21,12,11,13,40,1.0000,30.0000,0.750000,0.5000,0.011000,30.0000,0.5000,0.8000,0.8000
shading at every sample,client arrays,4,34,33,35,19,18,20,32,31,33,24,19,21,29,1.36,11.5000,0.450000,0.2000,0.006000,11.5000,0.2000,0.3000,1.5000
shader resolve: tent (radius 1 px),client arrays,4,34,33,35,19,18,20,32,31,33,18,19,21,29,1.36,11.0000,0.400000,0.2200,0.006000,9.0000,0.1800,1.0000,1.7500
]=])
prose_case(choices choices "${choices}"
  "outline is 1.2 levels when the teapot is shaded at the pixel centre (0.25 over the image), and 0.30 levels shading at every sample (0.20 over the image, 1.5 times the pass's time)."
  "the error over the edge pixels is 9.0 levels with tent (radius 1 px) (11.0 against the box-filtered reference, 1.1 times the pass's time), where the blit has 12.0 levels."
  "The straight edge is 1.5 px wide, from 10 to 90% of the way, with the blit, and 1.8 px with tent (radius 1 px).")
prose_case(no-choices choices "${base}" "FAILS: lacks the ring's error of the MSAA on row")
