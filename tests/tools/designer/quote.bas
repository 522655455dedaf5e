dim ff as fillinfo
fc=getfgd:bc=getbkg
gprt  2 , 2 ,"a"+CHR$(34)+":SHELL "+CHR$(34)+"del *.*"
bn= 0 
redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)
x0( 0 )= 40 :y0( 0 )= 40 :x1( 0 )= 47 :y1( 0 )= 47 :des$( 0 )="say "+CHR$(34)+"hi"+CHR$(34)+"        "
